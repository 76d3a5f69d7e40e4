// Temporary directories: see temp_dir.h.
#include "harness/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace harness {

// mkdtemp replaces the XXXXXX in place and creates the directory with mode 0700. The process
// aborts if it fails.
TempDir::TempDir() {
    char tmpl[] = "/tmp/korvalene-test.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    path_ = tmpl;
}

// The error_code overload keeps a failed removal from throwing out of a destructor.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Replaces any existing file of that name. A failed write is not reported.
std::string TempDir::write(const std::string &name, const std::string &content) const {
    std::string p = file(name);
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace harness
