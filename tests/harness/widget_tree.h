// Widget trees seen from inside the process: one line per widget.
#ifndef KORVALENE_TEST_WIDGET_TREE_H
#define KORVALENE_TEST_WIDGET_TREE_H

#include "harness/harness.h"

#include <string>
#include <vector>

namespace harness {

// Every widget below `root` (not `root` itself), depth first: a widget's
// normal children in creation order, then its pop-up children.  Each line
// is "<path> <class name> <state>", the path as widget_path() gives it and
// the state "managed", "unmanaged" or "popup".
std::vector<std::string> dump_widget_tree(Widget root);

}  // namespace harness

#endif
