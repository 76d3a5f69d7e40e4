// The tool's fallback resources: the whole window (font, widget tree and
// layout) as four resource lines.  The X Toolkit uses them only when it
// finds no app-defaults file of the class "korvalene".  Keep them
// character for character: runs of tabs inside the values are white space
// to the Xmt parsers.
#include "fallback_resources.h"

String fallback_resources[] = {
    "*FontList:    6x10=R,",
    "korvalene.xmtChildren:\tXmtLayout layout;",
    "*layout.xmtChildren:\tXmLabel channel0; \t\t\t\t\t\tXmLabel line_stat0; "
    "\t\t\t\t\t\tXmLabel call_number0; \t\t\t\t\t\tXmLabel call_type0; \t\t\t\t\t\tXmLabel "
    "channel1; \t\t\t\t\t\tXmLabel line_stat1; \t\t\t\t\t\tXmLabel call_number1; "
    "\t\t\t\t\t\tXmLabel call_type1;",
    "*layout.layout:\t\t\tRow { \t\t\t\t\t\t\tCol { \t\t\t\t\t\t\t\tRow {\t\t\t\t\t\t\t\t\t12 "
    "pt High 20 mm Wide Etched Out Caption \"Kanal 0: \" channel0 \t\t\t\t\t\t\t\t\t12 "
    "pt High 25 mm Wide Etched Out Caption \"Status:\" line_stat0 \t\t\t\t\t\t\t\t\t12 "
    "pt High 50 mm Wide Etched Out Caption \"Nummer:\" call_number0 \t\t\t\t\t\t\t\t\t12 "
    "pt High 20 mm Wide Etched Out Caption \"Typ:\" call_type0\t\t\t\t\t\t\t\t}"
    " \t\t\t\t\t\t\t\tRow {\t\t\t\t\t\t\t\t\t12 pt High 20 mm Wide Etched Out "
    "Caption \"Kanal 1: \" channel1 \t\t\t\t\t\t\t\t\t12 pt High 25 mm Wide "
    "Etched Out Caption \"Status:\" line_stat1 \t\t\t\t\t\t\t\t\t12 pt High "
    "50 mm Wide Etched Out Caption \"Nummer:\" call_number1 \t\t\t\t\t\t\t\t\t12 "
    "pt High 20 mm Wide Etched Out Caption \"Typ:\" call_type1\t\t\t\t\t\t\t\t}"
    "\t\t\t\t\t\t\t}\t\t\t\t\t\t}",
    nullptr,
};
