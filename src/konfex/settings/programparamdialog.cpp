// Copyright (c) Vistrel developers
#include "settings/programparamdialog.h"

#include "settings/alarmhandlerparam.h"
#include "settings/communicatorparam.h"
#include "settings/pelgrinparam.h"
#include "settings/programparamcontext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace konfex {

namespace {
constexpr int paramDialogMinimumWidth = 600;
constexpr int paramDialogMinimumHeight = 300;

struct ParamStrategyChoice
{
    const char *program;
    const char *icon;
    std::function<ProgramParamStrategy *(const ProgramParamMap &)> make;
};
} // namespace

ProgramParamDialog::ProgramParamDialog(const QString &paramText, const QString &application,
                                       QWidget *parent)
    : QDialog(parent)
    , m_listCodec(std::make_unique<ProgramParamList>())
{
    m_entryMap = m_listCodec->parse(paramText);
    const ParamStrategyChoice choices[] = {
        {"COMMUNICATOR", ":/communicator",
         [](const ProgramParamMap &map) { return new CommunicatorParam(map); }},
        {"ALARMHANDLER", ":/alarmhandler",
         [](const ProgramParamMap &map) { return new AlarmHandlerParam(map); }},
        {"PELGRIN", ":/pelgrin", [](const ProgramParamMap &map) { return new PelgrinParam(map); }},
    };
    m_refusal = new QLabel(this);
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));
    m_refusal->hide();
    for (const ParamStrategyChoice &choice : choices) {
        if (application.compare(QLatin1String(choice.program), Qt::CaseInsensitive) != 0)
            continue;
        ProgramParamStrategy *strategy = choice.make(m_entryMap);
        strategy->setRefusalLabel(m_refusal);
        m_context = std::make_unique<ProgramParamContext>(strategy);
        setWindowIcon(QIcon(QLatin1String(choice.icon)));
        break;
    }
    // Untitled, the window manager showed a bare default title.
    setWindowTitle(tr("%1 settings").arg(application));
    setMinimumSize(paramDialogMinimumWidth, paramDialogMinimumHeight);
    m_buttonBox =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    QWidget *tabs = m_context ? m_context->createTabWidget() : new QTabWidget(this);
    m_tabArea = qobject_cast<QTabWidget *>(tabs);
    if (tabs)
        layout->addWidget(tabs);
    layout->addWidget(m_refusal);
    layout->addWidget(m_buttonBox);
}

ProgramParamDialog::~ProgramParamDialog() = default;

ProgramParamMap ProgramParamDialog::editedParams() const
{
    if (!m_context)
        return m_listCodec->params();
    ProgramParamMap edited = m_context->params();
    for (auto it = edited.begin(); it != edited.end(); ++it) {
        if (const QLineEdit *field = findChild<QLineEdit *>(it->key()))
            it->value = field->text();
    }
    return edited;
}

QString ProgramParamDialog::paramList()
{
    m_entryMap = editedParams();
    return ProgramParamList::toText(m_entryMap);
}

bool ProgramParamDialog::hasChanges() const
{
    return !ProgramParamList::sameParams(editedParams(), m_listCodec->params());
}

void ProgramParamDialog::setReadOnly(bool readOnly)
{
    m_buttonBox->button(QDialogButtonBox::Ok)->setVisible(!readOnly);
    const QList<QLineEdit *> edits = findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        edit->setReadOnly(readOnly);
    // The port lists still choose what is shown; the device's modem type is a value.
    const QList<QComboBox *> boxes = findChildren<QComboBox *>();
    for (QComboBox *box : boxes) {
        if (box->objectName().endsWith(QLatin1String("-MODEM")))
            box->setEnabled(!readOnly);
    }
}

} // namespace konfex
