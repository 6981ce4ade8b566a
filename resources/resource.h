/* Resource ids shared by zarvo.rc and the program. windres reads this file, so ids stay
   #defines, grouped by kind. */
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

#endif
