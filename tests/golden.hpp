// The golden transcripts and other fixed files under tests/golden.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The bytes of the named file under tests/golden.
inline std::string read_golden(const std::string& name)
{
    std::ifstream file(std::string(GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
