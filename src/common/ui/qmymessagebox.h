// Copyright (c) Vistrel developers
#pragma once
#include <QMessageBox>

/// The message box of both programs: the standard button captions come from the programs' own
/// translations (context "QMyMessageBox"), and every box runs through the prompter.
class QMyMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    QMyMessageBox() = default;

    // Each shows a modal box with its icon and returns the button that closed it (NoButton
    // when it was closed otherwise).
    static StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                      StandardButtons buttons = Ok,
                                      StandardButton defaultButton = NoButton);
    static StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton defaultButton = NoButton);
    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons = Ok,
                                  StandardButton defaultButton = NoButton);
    static StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = Ok,
                                   StandardButton defaultButton = NoButton);

    /// A box without icon or parent whose details (a report, a listing) stand below its text.
    static StandardButton withDetails(const QString &title, const QString &text,
                                      const QString &details, StandardButtons buttons,
                                      StandardButton defaultButton = NoButton);
    /// The same box over `parent` (may be null) with `icon`; empty details show no details.
    static StandardButton withDetails(QWidget *parent, Icon icon, const QString &title,
                                      const QString &text, const QString &details,
                                      StandardButtons buttons,
                                      StandardButton defaultButton = NoButton);

    /// Sets the translated captions of the buttons that have one of our own; the others
    /// (Save, Discard, Help ...) keep the toolkit's captions.
    static void translateButtons(QMessageBox &box, StandardButtons buttons);

private:
    static StandardButton run(Icon icon, QWidget *parent, const QString &title, const QString &text,
                              StandardButtons buttons, StandardButton defaultButton);
};
