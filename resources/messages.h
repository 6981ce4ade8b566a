/* The message table's texts: the one source for the string table in zarvo.rc and for
   the host build's stand-in. Each has at most one %s. */
#ifndef ZARVO_MESSAGES_H
#define ZARVO_MESSAGES_H

#define MSG_CAPTION "Zarvo"

#define MSG_CANNOT_OPEN "Cannot open configuration file %s"
#define MSG_NOT_FOUND "Could not find information on %s in configuration file."
#define MSG_TOO_DEEP "Zarvo menus cannot be nested past 4 levels."
#define MSG_NO_HELP "Could not load help resource."
#define MSG_ASK_CREATE "Cannot find configuration file %s...create a new one?"
#define MSG_CANNOT_CREATE "Cannot create configuration file %s...check pathname or diskspace."
#define MSG_TOO_LONG "Cannot start %s: a program name or argument is too long."
#define MSG_CANNOT_SAVE "Cannot save settings to WIN.INI."
#define MSG_BAD_QUOTES "Cannot start %s: a quote in its program list is not closed, or is out of place."
#define MSG_BATCH_TEXT "Cannot start %s: a batch file cannot be given a percent sign, an exclamation mark or a quote in its command line."
#define MSG_NAME_TOO_LONG "The menu file name in WIN.INI is too long: %s"
#define MSG_CANNOT_START "Could not start:\n%s"
#define MSG_AND_MORE "and %d more"
#define MSG_HOTKEY_TAKEN "The hotkey %s is held by another program; choose another one in Options."

/* Why a program did not start, one phrase per line of MSG_CANNOT_START. */
#define MSG_WHY_NOT_FOUND "not found"
#define MSG_WHY_ACCESS_DENIED "access denied"
#define MSG_WHY_NOT_A_PROGRAM "not a program"
#define MSG_WHY_FOLDER "a folder, not a program"
#define MSG_WHY_NO_MEMORY "not enough memory"
#define MSG_WHY_IN_USE "in use by another program"
#define MSG_WHY_OTHER "system error %lu"
#define MSG_WHY_NO_SUCH_FILE "the file or folder does not exist"
#define MSG_WHY_NO_ASSOCIATION "no program is set to open %s files"
#define MSG_WHY_NO_ASSOCIATION_BARE "no program is set to open files without an ending"
#define MSG_WHY_NO_RUNAS "no program is set to open this kind of file as administrator"
#define MSG_WHY_REFUSED "the system refused: %s"

#endif
