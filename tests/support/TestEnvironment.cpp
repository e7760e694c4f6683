// Linked into every test: before main() runs, point XDG_CONFIG_HOME, XDG_RUNTIME_DIR and
// XDG_CACHE_HOME at a private temporary folder, so that no test can read or write the
// user's own files.
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct TestEnvironment {
    std::string root;
    TestEnvironment() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "meridola-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        root = tmpl;
        std::filesystem::create_directories(root + "/config");
        std::filesystem::create_directories(root + "/runtime");
        std::filesystem::create_directories(root + "/cache");
        std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        setenv("MERIDOLA_TEST_ROOT", root.c_str(), 1);
    }
    ~TestEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

const TestEnvironment environment;

} // namespace
