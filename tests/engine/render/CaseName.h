#pragma once
// Readable names for table-driven cases: the case's `what`, with anything but letters and digits as _.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string n = info.param.what;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};
