// Copyright (c) Vistrel developers
#pragma once
#include <QCoreApplication>
#include <QString>

class QWidget;

/// Opens a document that arrived from the server or a web page with the desktop's program for
/// it, but only a document type, and only after the operator agreed. Other files stay where
/// they were saved and the operator is told where that is.
class DocumentOpener
{
    Q_DECLARE_TR_FUNCTIONS(DocumentOpener)
public:
    /// True for the usual office, text, picture and drawing files; false for anything that a
    /// desktop would run or show in a browser (programs, scripts, web pages, archives).
    static bool isDocumentType(const QString &path);
    /// Asks whether to open the saved file and opens it when the operator says yes. Returns
    /// true when it was handed to the desktop.
    static bool offer(QWidget *parent, const QString &title, const QString &path);
};
