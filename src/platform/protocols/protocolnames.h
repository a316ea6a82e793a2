// Copyright (c) Vistrel developers
#pragma once
#include <map>
#include <string>

/// One protocol a library code offers: the code a station stores and the name shown for it.
/// Both are 8-bit texts.
struct PROTOCOLNAMES
{
    std::string code;
    std::string name;
};

namespace protocols {
/// Option key to value (a default text, or a choice list "code|text;bare"), in key order.
using OptionMap = std::map<std::string, std::string>;
} // namespace protocols
