#pragma once

#include <cstdint>
#include <string>

// How transfer windows write sizes and counts.
namespace parlox::transfer {

// A size in KB (bytes / 1024), or in MB once that reaches 1024, rounded to `decimals` places
// (halves to even) and written in its shortest form: 5000 bytes to 3 places is "4.883", 3145728
// bytes is "3" MB.
struct DisplaySize {
    std::string number;
    const char* unit = "KB";
    bool isZero() const { return number == "0"; }
};
DisplaySize displaySize(std::uint64_t bytes, int decimals);

// The offer prompt's size, "4.883 KB", and the download window's, "4.88KB".
std::string promptSize(std::uint64_t bytes);
std::string windowSize(std::uint64_t bytes);

// received * 100 / announced rounded to a whole number (halves to even); 100 for an empty file.
std::string percentOf(std::uint64_t received, std::uint64_t announced);

// A count as a single-precision number prints: all its digits up to 9999999, above that seven
// significant digits in exponent form ("1.234568E+07", "1E+07").
std::string singleText(std::uint64_t count);

// "Connection lost: 1460 out of 5000 bytes received": a transfer that ended early.
std::string connectionLostText(std::uint64_t received, std::uint64_t size);
// "Transfer stopped: no data for 3 minutes; 1460 out of 5000 bytes received": a transfer whose
// peer went silent.
std::string silenceText(std::uint64_t received, std::uint64_t size);

} // namespace parlox::transfer
