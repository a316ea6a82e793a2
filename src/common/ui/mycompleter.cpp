// Copyright (c) Vistrel developers
#include "ui/mycompleter.h"

MyCompleter::MyCompleter(const QStringList &words, QObject *parent)
    : QCompleter(parent)
    , m_words(words)
{
    setModel(&m_wordModel);
}

void MyCompleter::update(const QString &text)
{
    m_wordModel.setStringList(m_words.filter(text, caseSensitivity()));
    m_lastFilter = text;
    // No completion prefix: the pop-up shows every word the filter kept.
    complete(QRect());
}

void MyCompleter::addWord(const QString &word, quintptr handle)
{
    m_handles.insert(word, handle);
    m_words.append(word);
}

void MyCompleter::clearWords()
{
    m_words.clear();
    m_handles.clear();
    m_wordModel.setStringList({});
    m_lastFilter.clear();
}
