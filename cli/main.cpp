// karvelo-cli: puzzles and answers from the command line (see CliCore.h and --help).
#include "CliCore.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Lines end in "\n" on every platform, so one seed gives the same bytes everywhere and a
    // file written on one system compares equal with one written on another.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return karvelo::cli::Run(args, std::cin, std::cout, std::cerr);
}
