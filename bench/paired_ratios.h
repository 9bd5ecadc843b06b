#pragma once

#include <algorithm>
#include <vector>

// The figures every benchmark prints: the median of its paired ratios and their minimum.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double minimum(const std::vector<double> &values) {
    return *std::min_element(values.begin(), values.end());
}
