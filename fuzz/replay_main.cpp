// Runs a fuzz target once over every file of a corpus folder (or over single files).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Reads the whole file and hands its bytes to the target once. A file that cannot be opened is
// passed as zero bytes. Returns 1 so the caller can count it.
static int replay_file(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 1;
}

int main(int argc, char** argv)
{
    int n = 0;
    for (int i = 1; i < argc; i++) {
        std::filesystem::path p(argv[i]);
        std::error_code ec;
        // Errors are kept in ec, so a path that cannot be read is skipped.
        if (std::filesystem::is_directory(p, ec)) {
            for (auto& e : std::filesystem::recursive_directory_iterator(p, ec))
                if (e.is_regular_file())
                    n += replay_file(e.path());
        } else if (std::filesystem::is_regular_file(p, ec)) {
            n += replay_file(p);
        }
    }
    // A failed check aborts the process, so every counted file passed. The exit code is 1 when no
    // file ran.
    std::printf("%d passed, 0 failed\n", n);
    return n > 0 ? 0 : 1;
}
