// Copyright (c) Vistrel developers
#include "settings/programparamdialog.h"

#include "settings/alarmhandlerparam.h"
#include "settings/communicatorparam.h"
#include "settings/pelgrinparam.h"
#include "settings/programparamcontext.h"
#include "ui/dialogkeys.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace konfex {

namespace {
// Runs the editing of one program's parameter list from text to text. The constructor parses the
// text and lets the program's name choose a strategy, whose widget shows the values. The codec
// keeps the parameters as received, the strategy a working copy, and the line edits hold what is
// on screen. editedParams() lays the screen over the working copy, and the checks in accept(), the
// comparison in hasChanges() and the text from paramList() are all built on it.
constexpr int paramDialogMinimumWidth = 600;
constexpr int paramDialogMinimumHeight = 300;

struct ParamStrategyChoice
{
    const char *program;
    const char *icon;
    // Called for the matching program only, so at most one strategy is created per dialog.
    std::function<ProgramParamStrategy *(const ProgramParamMap &)> make;
};
} // namespace

ProgramParamDialog::ProgramParamDialog(const QString &paramText, const QString &application,
                                       QWidget *parent)
    : QDialog(parent)
    , m_listCodec(std::make_unique<ProgramParamList>())
{
    // The codec keeps its own copy, and that one is never edited here: accept() and hasChanges()
    // compare against it.
    m_entryMap = m_listCodec->parse(paramText);
    const ParamStrategyChoice choices[] = {
        {"COMMUNICATOR", ":/communicator",
         [](const ProgramParamMap &map) { return new CommunicatorParam(map); }},
        {"ALARMHANDLER", ":/alarmhandler",
         [](const ProgramParamMap &map) { return new AlarmHandlerParam(map); }},
        {"PELGRIN", ":/pelgrin", [](const ProgramParamMap &map) { return new PelgrinParam(map); }},
    };
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("lblRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));
    m_refusal->hide();
    for (const ParamStrategyChoice &choice : choices) {
        if (application.compare(QLatin1String(choice.program), Qt::CaseInsensitive) != 0)
            continue;
        ProgramParamStrategy *strategy = choice.make(m_entryMap);
        // Has to come before createTabWidget(): makeLineEdit() hands each field the label the
        // strategy holds at that moment.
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
    // Without a strategy an empty tab widget fills the place. A strategy may also return null, and
    // then only the refusal line and the buttons are laid out.
    QWidget *tabs = m_context ? m_context->createTabWidget() : new QTabWidget(this);
    // Null when the strategy's widget is not a tab widget.
    m_tabArea = qobject_cast<QTabWidget *>(tabs);
    if (tabs)
        layout->addWidget(tabs);
    layout->addWidget(m_refusal);
    layout->addWidget(m_buttonBox);
    dialogkeys::setUp(this, m_buttonBox->button(QDialogButtonBox::Ok));
}

ProgramParamDialog::~ProgramParamDialog() = default;

namespace {
// Paths and texts of the programs' ini files, as the settings windows keep them.
constexpr int longestParamText = 255;

// Both passes of accept() take their rule from here, so a value on screen and one waiting in the
// working list meet the same limit.
fieldcheck::Rule paramRule(const QString &field)
{
    return fieldcheck::Rule::text(field, longestParamText);
}
} // namespace

// Searches the widgets anew at each call, so fields that the pages added or removed in the
// meantime are accounted for.
QVector<fieldtable::Field> ProgramParamDialog::typedFields() const
{
    QVector<fieldtable::Field> fields;
    const QList<QLineEdit *> edits = findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        // A combo box's own line edit is no field of the list.
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        // A caption equal to the object name is taken to mean that the edit has no label.
        QString caption = fieldtable::captionOf(edit);
        if (caption == edit->objectName() && edit->parentWidget()) {
            // The port line has no label of its own: the port list beside it names it.
            if (const auto *port =
                    edit->parentWidget()->findChild<QComboBox *>(QStringLiteral("POORT-COM")))
                caption = port->currentText();
        }
        fields.append({paramRule(caption), edit});
    }
    return fields;
}

// Checks in two passes: first the fields on screen that the user modified, then, if those are in
// order, each parameter that differs from the received list. The second pass finds values that no
// longer have a field of their own.
void ProgramParamDialog::accept()
{
    // Only what was typed: what the server sent is its own, and the port pages show each
    // port's values anew as the port changes.
    QString problems = fieldtable::message(typedFields(), [](const fieldtable::Field &field) {
        const auto *edit = qobject_cast<const QLineEdit *>(field.widget);
        return edit && edit->isModified();
    });
    if (problems.isEmpty()) {
        // Typed for a port no longer shown, a value waits in the working list.
        const ProgramParamMap &received = m_listCodec->params();
        const ProgramParamMap edited = editedParams();
        QStringList found;
        for (const ProgramParam &param : edited) {
            // A parameter counts as unchanged when some received one of the same section has its
            // name and value. A received value of 300 characters therefore passes untouched, but
            // is refused once a single character of it differs.
            bool unchanged = false;
            for (const ProgramParam &held : received.values(param.section))
                unchanged = unchanged || (held.name == param.name && held.value == param.value);
            if (!unchanged)
                found.append(fieldcheck::check(paramRule(param.name), param.value));
        }
        // Parameters that passed leave empty strings, which would show as blank lines in the
        // message.
        found.removeAll(QString());
        problems = found.join(QLatin1Char('\n'));
    }
    if (!problems.isEmpty()) {
        m_refusal->setText(problems);
        m_refusal->show();
        return;
    }
    QDialog::accept();
}

// The text of a line edit wins over the working copy. The two are matched by object name: section
// "A" with name "B" is looked up as "A-B", the name buildForm() gives its fields. A parameter
// without such a field keeps its working value.
ProgramParamMap ProgramParamDialog::editedParams() const
{
    if (!m_context)
        return m_listCodec->params();
    // This is a copy, so writing the field texts into it leaves the strategy's working parameters
    // as they were.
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

// Compares what is on screen at this moment, so it can be asked before OK as well as after.
bool ProgramParamDialog::hasChanges() const
{
    return !ProgramParamList::sameParams(editedParams(), m_listCodec->params());
}

// Reaches only the widgets that exist at the time of the call; fields a page builds later start
// out editable.
void ProgramParamDialog::setReadOnly(bool readOnly)
{
    m_buttonBox->button(QDialogButtonBox::Ok)->setVisible(!readOnly);
    const QList<QLineEdit *> edits = findChildren<QLineEdit *>();
    // Read-only rather than disabled, so the text can still be selected and copied.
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
