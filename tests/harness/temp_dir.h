// Temporary directories and whole-file reads.
#ifndef KORVALENE_TEST_TEMP_DIR_H
#define KORVALENE_TEST_TEMP_DIR_H

#include <string>

namespace harness {

// A temporary directory, removed with its contents on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    // Writes `content` to file `name` and returns its path.
    std::string write(const std::string &name, const std::string &content) const;

private:
    std::string path_;
};

// The whole content of the file at `path` ("" if it cannot be read).
std::string read_file(const std::string &path);

}  // namespace harness

#endif
