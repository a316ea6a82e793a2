// Copyright (c) Vistrel developers
#pragma once
#include <QCompleter>
#include <QHash>
#include <QStringList>
#include <QStringListModel>

/// The completer of `MyLineEdit`: offers every word of its list that contains the typed text
/// anywhere (not only at the start), in list order, and keeps a handle with each word by which
/// its owner finds the item the word stands for again.
class MyCompleter : public QCompleter
{
    Q_OBJECT
public:
    explicit MyCompleter(const QStringList &words = {}, QObject *parent = nullptr);

    /// Filters the words on `text` (with the completer's case sensitivity) and shows the pop-up.
    void update(const QString &text);
    /// The word shows from the next `update` on. A handle of 0 stands for no item.
    void addWord(const QString &word, quintptr handle);
    void clearWords();

    /// 0 when the word has no handle.
    quintptr handle(const QString &word) const { return m_handles.value(word); }
    const QStringList &words() const { return m_words; }
    const QString &lastFilter() const { return m_lastFilter; }

private:
    QStringList m_words;
    QStringListModel m_wordModel;
    QString m_lastFilter;
    QHash<QString, quintptr> m_handles;
};
