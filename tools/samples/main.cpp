// Writes the sample pictures into the folder given as the first argument.
#include "tools/samples/Pictures.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates missing parent folders too; a folder that already exists is no error.
    std::filesystem::create_directories(folder);
    for (const auto& picture : samples::drawSamplePictures()) {
        // Binary mode keeps bytes equal to a line feed from being translated on Windows; an older
        // file is replaced.
        std::ofstream out(folder / picture.name, std::ios::binary | std::ios::trunc);
        out.write(picture.bytes.data(), static_cast<std::streamsize>(picture.bytes.size()));
        if (!out) {
            std::cerr << "cannot write " << (folder / picture.name).string() << '\n';
            // Stops at the first failure; pictures written earlier stay.
            return 1;
        }
    }
    return 0;
}
