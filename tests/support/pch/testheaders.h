// Copyright (c) Vistrel developers
// The headers every test sees first: the tests' precompiled header in the dev preset, and the
// start of the test bundles' one (tests/support/bundle/testbundle.h) otherwise.
// Qt Test and the Qt headers most tests and the project headers they include pull in.
#pragma once

#include <QTest>
#include <QSignalSpy>
#include <QAbstractItemModelTester>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QList>
#include <QHash>
#include <QMap>
#include <QVariant>
#include <QDateTime>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDataStream>
#include <QBuffer>
#include <QWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QComboBox>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTableWidget>
#include <QStandardItemModel>
#include <QGraphicsScene>
#include <QMdiArea>
#include <QMainWindow>
#include <QDockWidget>
#include <QAction>
#include <QMenu>
