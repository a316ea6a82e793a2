// Copyright (c) Vistrel developers
#pragma once
#include "pictures/tof/tofobject.h"

/// A block of formatted text drawn into the object rectangle: an HTML fragment, or a ".txt"
/// file whose few formatting tags become HTML. It loads nothing: no scripts, no network, no
/// local files or images.
class tofHtml : public tofObject
{
public:
    explicit tofHtml(QObject *owner = nullptr);

    /// Reads the file through the owner view; a ".txt" file's "<VET>", "<GROOT>", "<KLEIN>"
    /// and line feeds become HTML.
    void initialize() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    /// Copies everything the HTML block holds; `clone` uses it.
    virtual void copyFrom(const tofHtml &other);
    /// The ".txt" form made HTML.
    static QString textAsHtml(const QString &text);

    QString html;
};
