// Copyright (c) Vistrel developers
#pragma once
#include "core/fieldcheck.h"

#include <QDialog>
#include <QString>

#include <memory>

class DBMemory;
class QRadioButton;
namespace Ui {
class SaveTrend;
}

/// The dialog in which the operator chooses the name of a saved graph, for whom it is saved
/// (all users, only the operator, or the graph-module graph of a station) and under which
/// station or station group. It checks the choice; the window that opened it builds the
/// configuration name from `choice()` after it was accepted.
class SaveTrendDialog : public QDialog
{
    Q_OBJECT
public:
    struct Choice
    {
        QString name; ///< as typed, not trimmed
        bool allUsers = false;
        bool onlyMe = false;
        bool graphModule = false;
        bool underStation = false;
        bool underGroup = false;
        bool hasStation = false; ///< a station is selected
        QString stationText;     ///< "012 Name"
        int station = 0;         ///< the station number
        bool hasGroup = false;   ///< a group is selected
        QString groupText;
    };

    /// Lists the stations and station groups of the store (used only here) and preselects what
    /// `name`, the configuration name of the graph shown, says.
    SaveTrendDialog(const DBMemory *store, const QString &name, QWidget *parent = nullptr);
    ~SaveTrendDialog() override;

    Choice choice() const;
    /// The rule of the typed name, beside its pattern of letters, digits, "-", "_" and blanks.
    static fieldcheck::Rule nameRule();
    /// Some windows save no graph-module graphs.
    void setGraphModuleVisible(bool visible);

private slots:
    void saveStationClicked();
    void saveGroupClicked();
    void allUsersClicked();
    void onlyMeClicked();
    void graphModuleClicked();
    void bewarenTrend();

private:
    void fillLists(const DBMemory *store);
    /// All users or only the operator: the scope choices are open again.
    void chooseOwner(QRadioButton *owner);
    void applyStationScope();
    void applyGroupScope();
    void refuse(const QString &reason);

    std::unique_ptr<Ui::SaveTrend> m_ui;
};
