#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/ReadFile.h"

// Fonts are binary and bigger than one read: every byte comes back, NULs and high bytes included.
TEST(ReadFile, ReturnsEveryByteOfABinaryFileAndFailsOnAMissingOne) {
    const std::string path = testing::TempDir() + "read-file-test.bin";
    std::string written;
    for (int i = 0; i < 10000; ++i) written.push_back(static_cast<char>((i * 7) % 256));
    written += "\r\n\x1a tail";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(written.data(), 1, written.size(), f), written.size());
    std::fclose(f);

    std::string read = "left over from before";
    ASSERT_TRUE(ReadFile(path, read));
    EXPECT_EQ(read, written);

    std::remove(path.c_str());
    EXPECT_FALSE(ReadFile(path, read));
    EXPECT_TRUE(read.empty());
}
