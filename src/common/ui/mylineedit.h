// Copyright (c) Vistrel developers
#pragma once
#include <QLineEdit>
#include <QPointer>

class MyCompleter;

/// A search box that offers, as the user types, every word of its completer's list containing
/// the typed text; choosing a word selects it and reports the word's handle. Ctrl+E shows the
/// whole list.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MyLineEdit(QWidget *parent = nullptr);

    /// Not owned; null removes the completer.
    void setCompleter(MyCompleter *completer);
    MyCompleter *completer() const { return m_completer; }
    /// Without a completer nothing happens.
    void addCompletion(const QString &word, quintptr handle);
    void clearAll();

signals:
    /// The handle of the chosen word (never 0).
    void activated(quintptr handle);

public slots:
    void insertCompletion(const QString &word);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<MyCompleter> m_completer;
};
