#pragma once
// The short money text of counters, prices and reward labels: 1.50K, 2.50M, 1.23B, 2.50Q.
#include <string>

class MoneyConvertor {
public:
    static std::string Convert(int money);
};
