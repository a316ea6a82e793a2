// Copyright (c) Vistrel developers
#pragma once
#include "lists/formsnapshot.h"
#include "protocols/protocol.h"
#include "protocols/transport.h"
#include "records/stationconfiguration.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
namespace Ui {
class ConfigStationProperties;
}

namespace konfex {
class ConfigStationEditor;

/// Edits one station configuration of the station list in five tabs, with the protocol and
/// transport fields and choices the protocol libraries give for the chosen codes. It steps
/// through the editor's rows, makes new stations and copies, and writes every station it leaves
/// back into the editor's table; it never talks to the server.
class ConfigStationProperties : public QDialog
{
    Q_OBJECT
public:
    /// position and count are 1-based, for the "x / y" label; editor may be null.
    ConfigStationProperties(const StationConfiguration &station, int position, int count,
                            const QStringList &groupNames,
                            const QMap<QString, QStringList> &templates,
                            ConfigStationEditor *editor);
    ~ConfigStationProperties() override;

    void setConfigStation(const StationConfiguration &station);
    /// The shown station with the values the user changed in the form; a field left alone
    /// keeps the station's own value, also where the form shows it otherwise (a template name
    /// without its extension, a catalogue default in an empty option, a code its list lacks).
    /// A station the server does not hold yet takes what the form proposes. True.
    bool getConfigStation(StationConfiguration &station) const;
    QString positionText() const;
    /// The refusal of the first field the station keeps as a number or time (collection times,
    /// interval, offset) whose typed text does not read as one, named by its column; empty when
    /// all read, named by its label. A value left as the station had it is its own and passes.
    QString typedProblem() const;

public slots:
    void accept() override;
    void moveSelectionDown();
    void moveSelectionUp();
    void addNewConfigStation();
    void duplicateConfigStation();
    void protocolChanged(int);
    void transportChanged(int);

private:
    void fillChoiceLists();
    void moveSelection(int step);
    void setPosition(int position);
    /// The first number field whose typed text does not read, with its refusal; null when none.
    QLineEdit *refusedField(QString *refusal) const;
    /// Shows the typed problem, if any, on the field's tab, and says whether there was one; the
    /// field then has the focus, its text selected.
    bool refuseTyped();
    /// Whether the store writes the field: the user changed it, or the station is new.
    bool writes(const QWidget *field) const;
    static void addCodedItems(QComboBox *box, const std::string &value);
    static void selectCode(QComboBox *box, const QString &code);

    std::unique_ptr<Ui::ConfigStationProperties> m_ui;
    QPointer<ConfigStationEditor> m_editor;
    int m_position;
    int m_count;
    QStringList m_groupNames;
    QMap<QString, QStringList> m_templates;
    Transport m_transport;
    Protocol m_protocol;
    StationConfiguration m_station;
    /// The form as the program filled it, to tell what the user changed.
    FormSnapshot m_shown;
    /// The template entry the program selected for the station; -1 for none.
    int m_shownTemplateRow = -1;
};

} // namespace konfex
