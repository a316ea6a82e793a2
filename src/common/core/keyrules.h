// Copyright (c) Vistrel developers
#pragma once
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

/// Key tables of the picture and analysis texts, which know a key by its first letter and up
/// to two more letters at fixed positions, sometimes by its length, never by the whole word.
namespace keyrules {

/// One test of a key: up to two letters at fixed positions (position −1: no test) and an
/// exact length (0: any). `graphOnly` marks keys that only a graph object reads.
template<typename Field>
struct Rule
{
    signed char position1;
    char letter1;
    signed char position2;
    char letter2;
    signed char length;
    bool graphOnly;
    Field field;

    /// Tested on the key's characters: each key line of a text is tested against several
    /// rules, and QStringRef::at would reach every character through the string it refers to.
    bool holds(const QChar *key, int size) const
    {
        return letterAt(key, size, position1, letter1) && letterAt(key, size, position2, letter2) &&
               (length == 0 || size == length);
    }

private:
    static bool letterAt(const QChar *key, int size, int position, char letter)
    {
        return position < 0 || (position < size && key[position] == QLatin1Char(letter));
    }
};

template<typename Field>
constexpr Rule<Field> at(int position, char letter, Field field)
{
    return {static_cast<signed char>(position), letter, -1, 0, 0, false, field};
}
template<typename Field>
constexpr Rule<Field> at2(int position1, char letter1, int position2, char letter2, Field field)
{
    return {static_cast<signed char>(position1),
            letter1,
            static_cast<signed char>(position2),
            letter2,
            0,
            false,
            field};
}
template<typename Field>
constexpr Rule<Field> sized(int position, char letter, int length, Field field)
{
    return {static_cast<signed char>(position), letter, -1,   0,
            static_cast<signed char>(length),   false,  field};
}
template<typename Field>
constexpr Rule<Field> graphOnly(int position, char letter, Field field)
{
    return {static_cast<signed char>(position), letter, -1, 0, 0, true, field};
}
template<typename Field>
constexpr Rule<Field> always(Field field)
{
    return {-1, 0, -1, 0, 0, false, field};
}

/// The rules of each first letter A to Z, tested in order.
template<typename Field>
using Table = std::array<std::vector<Rule<Field>>, 26>;

/// The first rule of the key's first letter that holds; null when none does or the key does
/// not start with a capital letter.
template<typename Field>
const Rule<Field> *find(const Table<Field> &table, const QStringRef &key)
{
    const QChar *const characters = key.unicode();
    const int size = key.size();
    if (size == 0 || characters[0] < QLatin1Char('A') || characters[0] > QLatin1Char('Z'))
        return nullptr;
    for (const Rule<Field> &rule : table[std::size_t(characters[0].unicode() - 'A')]) {
        if (rule.holds(characters, size))
            return &rule;
    }
    return nullptr;
}

} // namespace keyrules
