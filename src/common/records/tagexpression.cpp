// Copyright (c) Vistrel developers
#include "records/tagexpression.h"

#include "records/latin1.h"

namespace records {

namespace {

bool isNameCharacter(QChar character)
{
    const ushort code = character.unicode();
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
           (code >= '0' && code <= '9') || code == '#' || code == '_' || code == '.' || code == ':';
}

class VariableNames
{
public:
    explicit VariableNames(QMap<QString, QString> &names)
        : m_names(names)
    {}

    QString forTag(const QString &tag)
    {
        const auto found = m_names.constFind(tag);
        if (found != m_names.constEnd())
            return found.value();
        const QString variable = QStringLiteral("var%1").arg(m_next++);
        m_names.insert(tag, variable);
        return variable;
    }

private:
    QMap<QString, QString> &m_names;
    int m_next = 1;
};

} // namespace

int rewriteTagExpression(const QString &expression, QString &result, QMap<QString, QString> &names)
{
    VariableNames variables(names);
    bool inReference = false;
    QString tag;
    for (const QChar character : expression) {
        if (character == QLatin1Char('@')) {
            inReference = true;
        } else if (!inReference) {
            result += character;
        } else if (isNameCharacter(character)) {
            tag += character;
        } else {
            result += variables.forTag(tag) + character;
            tag.clear();
            inReference = false;
        }
    }
    // A reference that the text ends; a lone "@" at the very end names nothing.
    if (!tag.isEmpty())
        result += variables.forTag(tag);
    return 1;
}

int pairsToMap(const std::vector<TextPair> &pairs, std::map<std::string, TextPair> &map)
{
    for (const TextPair &pair : pairs) {
        // The name as the Qt side sees it: text after a NUL does not count.
        if (!fromLatin1(pair.first).isEmpty())
            map[pair.first] = pair;
    }
    return 1;
}

} // namespace records
