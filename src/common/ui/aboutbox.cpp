// Copyright (c) Vistrel developers
#include "ui/aboutbox.h"

#include "ui/prompter.h"
#include "ui_aboutbox.h"

#include <QDate>

// Shows the build details of a program in a modal dialog. The static run makes the box on the
// stack, fills it through setBuild before it is shown, and returns once the prompter has finished
// with it.
aboutBox::aboutBox(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::aboutBox>())
{
    m_ui->setupUi(this);
    connect(m_ui->okButton, &QPushButton::clicked, this, &aboutBox::accept);
}

aboutBox::~aboutBox() = default;

void aboutBox::setBuild(const BuildInfo &build)
{
    m_ui->Version->setText(build.release);
    m_ui->Revision->setText(build.revision);
    m_ui->buildTime->setText(build.buildTime);
    // "20240305" becomes "05-03-2024"; text that does not fit the pattern gives an invalid date.
    const QDate date = QDate::fromString(build.buildDate, QStringLiteral("yyyyMMdd"));
    // A date that does not read is shown as given rather than as nothing.
    m_ui->buildDate->setText(date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy"))
                                            : build.buildDate);
}

void aboutBox::run(const BuildInfo &build, const QIcon &windowIcon)
{
    aboutBox box;
    if (!windowIcon.isNull())
        box.setWindowIcon(windowIcon);
    box.setBuild(build);
    Prompter::instance().exec(box);
}
