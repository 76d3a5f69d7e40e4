// The fallback resource lines that describe the tool's window.
#ifndef KORVALENE_FALLBACK_RESOURCES_H
#define KORVALENE_FALLBACK_RESOURCES_H

#include <X11/Intrinsic.h>

// Four resource lines and a null pointer.
extern String fallback_resources[];

#endif
