// Preloaded into the real program by survives-kill.py: the process is killed (SIGKILL) the moment
// it renames a file over its saved game, after the new save was written and before it took the
// old one's place, as a power cut there would stop it.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

extern "C" int rename(const char* from, const char* to) {
    constexpr char kSave[] = "/game.txt";
    const std::size_t length = std::strlen(to);
    if (length >= sizeof kSave - 1 && std::strcmp(to + length - (sizeof kSave - 1), kSave) == 0) {
        kill(getpid(), SIGKILL);
    }
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
