/*
 * Gives a test a scratch directory that lives as long as an object, and two helpers that move
 * whole files between disk and strings byte for byte.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <random>

// A fresh folder below the system temp folder, removed with its contents.
class TempFolder {
public:
    TempFolder()
    {
        // Shared by the process, so two folders made in one run differ even if the random part
        // repeats.
        static std::atomic<int> gCounter{0};
        mPath = std::filesystem::temp_directory_path() /
                ("cf_test_" + std::to_string(std::random_device()()) + "_" + std::to_string(gCounter++));
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder()
    {
        // With an error code, a file that cannot be deleted does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& Path() const { return mPath; }
    std::string Str() const { return mPath.string(); }
    std::string File(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

inline std::string ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
