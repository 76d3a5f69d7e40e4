// The tool's process-global state.
#include "monitor.h"

Widget toplevel;
FILE *status_file;
XtInputId status_input;
char *line_buf1, *line_buf2, *line_buf3, *line_buf4, *line_buf5, *line_buf6;
SnapshotFramer status_framer;
