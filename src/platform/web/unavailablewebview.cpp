// Copyright (c) Vistrel developers
#include "web/unavailablewebview.h"

#include <QLabel>
#include <QVBoxLayout>

// Shows the reason in a centred, wrapping label, while page calls such as load keep the base
// class's behaviour. The label is also the only store of the text.
UnavailableWebView::UnavailableWebView(const QString &reason, const Options &options,
                                       QWidget *parent)
    : WebView(options, parent)
    , m_reason(new QLabel(reason, this))
{
    m_reason->setObjectName(QStringLiteral("lblReason"));
    // Markup characters in the reason appear as they stand.
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setWordWrap(true);
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_reason);
}

QString UnavailableWebView::reason() const
{
    return m_reason->text();
}
