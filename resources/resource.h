/* Resource ids shared by zarvo.rc and the program. windres reads this file, so ids stay
   #defines, grouped by kind with a prefix per kind and per dialog. */
#ifndef ZARVO_RESOURCE_H
#define ZARVO_RESOURCE_H

/* Message table (string resources): the texts are in messages.h. */
#define IDS_CANNOT_OPEN      1 /* menu file cannot be opened */
#define IDS_NOT_FOUND        2 /* block or item not found */
#define IDS_TOO_DEEP         3 /* nesting past four levels */
#define IDS_NO_HELP          4 /* help resource missing */
#define IDS_ASK_CREATE       5 /* offer to create the menu file */
#define IDS_CANNOT_CREATE    6 /* menu file cannot be created */
#define IDS_TOO_LONG         7 /* a program name or argument does not fit */
#define IDS_CANNOT_SAVE      8 /* settings could not be written */
#define IDS_BAD_QUOTES       9 /* a quote in a program list is not closed or out of place */
#define IDS_NAME_TOO_LONG   10 /* "Config File" does not fit */
#define IDS_CANNOT_START    11 /* programs that did not start, one a line */
#define IDS_AND_MORE        12 /* the last line when not all of them fit */
#define IDS_WHY_NOT_FOUND   13 /* the reasons of IDS_CANNOT_START */
#define IDS_WHY_ACCESS_DENIED 14
#define IDS_WHY_NOT_A_PROGRAM 15
#define IDS_WHY_FOLDER      16
#define IDS_WHY_NO_MEMORY   17
#define IDS_WHY_IN_USE      18
#define IDS_WHY_OTHER       20 /* any other error code, given as a number */
#define IDS_BATCH_TEXT      21 /* a batch file's command line holds what the interpreter expands */
#define IDS_WHY_NO_SUCH_FILE 22 /* a document, shortcut or folder that is not there */
#define IDS_WHY_NO_ASSOCIATION 23 /* no program for the ending given */
#define IDS_WHY_NO_ASSOCIATION_BARE 24 /* ... for a file without an ending */
#define IDS_WHY_NO_RUNAS    25 /* no "runas" verb for the kind */
#define IDS_WHY_REFUSED     26 /* the system's own text */
#define IDS_HOTKEY_TAKEN    30 /* the hotkey set in Options is held by another program */

/* Icons. A number sorts after the name "Zarvo", which stays the program's own icon (the
   first), as the shell shows it. */
#define IDI_CANNOT_OPEN      2 /* drawn before a row whose item cannot open */

/* Commands: menu bar, accelerators, system menu, list box. */
#define CMD_BACK             8
#define CMD_EDIT             9
#define CMD_OPTIONS         10
#define CMD_HELP            12
#define CMD_ABOUT           13
#define IDC_LIST           100 /* the main window's list box */
#define CMD_START          201 /* open in the configured mode */
#define CMD_START_MINIMIZED 202
#define CMD_START_MAXIMIZED 203
#define CMD_START_ELEVATED 204 /* every program run as administrator */

/* The main window's find line, made when a find first begins. */
#define IDC_FIND_LABEL     110 /* "Find:", its name for screen readers */
#define IDC_FIND_EDIT      111
#define IDC_FIND_CUE       112 /* "No item matches" */

/* About box "AboutBox". */
#define IDC_ABOUT_CONTACT1 105
#define IDC_ABOUT_CONTACT2 106
#define IDC_ABOUT_CONTACT3 107
#define IDC_ABOUT_CONTACT4 108

/* Options dialog "OptBox". */
#define IDC_OPT_POPUP              201 /* mode 1 */
#define IDC_OPT_MINIMIZED          202 /* mode 2 */
#define IDC_OPT_MAXIMIZED          203 /* mode 3 */
#define IDC_OPT_MINIMIZE_SELF      210
#define IDC_OPT_MINIMIZE_SECONDARY 220
#define IDC_OPT_ICON               108
#define IDC_OPT_HOTKEY_LABEL       230
#define IDC_OPT_HOTKEY             231
#define IDC_OPT_SHOW_ICONS         240

/* Help window "HelpBox". */
#define IDC_HELP_SCROLL             20

#endif
