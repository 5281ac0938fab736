// karvelo-cli: puzzles and answers from the command line (see CliCore.h and --help).
#include "CliCore.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return karvelo::cli::Run(args, std::cin, std::cout, std::cerr);
}
