// robocity-launcher: starts the game the way a phone does. It loads the game's shared library (libmain.so,
// built with ROBOCITY_SHARED_GAME) and calls its SDL_main entry with the command line, as SDL's Java side
// does on Android after System.loadLibrary, so the library build and its entry are tried on the desktop.
//
//   robocity-launcher [--library FILE] [robocity options...]
//
// The library is looked for beside the launcher unless --library names it. Exit codes are the game's; 3
// when the library or its entry cannot be found (one line on stderr says which).
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string BesideThisProgram(const char* name) {
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string("./launcher");
    folder.erase(folder.find_last_of('/') + 1);
    return folder + name;
}

}  // namespace

int main(int argc, char** argv) {
    std::string library = BesideThisProgram("libmain.so");
    std::vector<char*> args = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
            library = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    args.push_back(nullptr);

    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "robocity-launcher: cannot load the game library %s: %s\n", library.c_str(),
                     ::dlerror());
        return 3;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "robocity-launcher: %s has no SDL_main entry\n", library.c_str());
        ::dlclose(handle);
        return 3;
    }
    const int code = entry(static_cast<int>(args.size()) - 1, args.data());
    // The library stays loaded to the end: its static objects are torn down with the process, as on a phone.
    return code;
}
