// Runs a fuzz target without a fuzzer, so that every build exercises it: the inputs saved in its
// corpus folder, then a fixed stream of pseudo-random ones.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i)
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++runs;
        }
    std::mt19937 rng(20261216);
    for (int n = 0; n < 3000; ++n, ++runs) {
        // Every fourth input a line of exactly 81 cells (most of them empty), so that loading and
        // solving get their share.
        std::vector<std::uint8_t> bytes(n % 4 == 0 ? 83 : rng() % 200);
        if (n % 4 == 0) {
            bytes[0] = 0;
            bytes[1] = static_cast<std::uint8_t>(rng());
            for (std::size_t i = 2; i < bytes.size(); ++i)
                bytes[i] = rng() % 3 == 0 ? static_cast<std::uint8_t>('1' + rng() % 9) : '.';
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            continue;
        }
        for (auto& b : bytes) {
            // Lean towards what makes a valid puzzle line: digits, dots and spaces.
            const unsigned r = rng() % 16;
            b = r < 10   ? static_cast<std::uint8_t>('0' + rng() % 10)
                : r < 12 ? '.'
                : r < 13 ? ' '
                         : static_cast<std::uint8_t>(rng());
        }
        if (!bytes.empty())
            bytes[0] = static_cast<std::uint8_t>(n); // both input forms
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%d inputs replayed\n", runs);
    return 0;
}
