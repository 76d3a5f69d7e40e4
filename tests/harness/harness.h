// Test harness: a private X server per test process, child processes,
// temporary directories, window queries and in-process X Toolkit
// applications.  Each job has a header of its own; this one includes them
// all, GoogleTest first.
#ifndef KORVALENE_TEST_HARNESS_H
#define KORVALENE_TEST_HARNESS_H

// GoogleTest comes before the X headers, whose macros (None, Bool, Status)
// would clash with its templates.
#include <gtest/gtest.h>

#include "harness/processes.h"
#include "harness/server.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"
#include "harness/windows.h"
#include "harness/xt_app.h"

#endif
