// Copyright (c) Vistrel developers
#pragma once
#include <QLabel>

/// A one-line label that ends its text with "…" where the room runs out, instead of cutting
/// it off in the middle of a letter. Its size never follows its text.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
