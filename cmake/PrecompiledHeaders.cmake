# One precompiled header of the Qt headers that most of our code includes, compiled once and
# reused by every static library of the build (the tests have their own, see tests/support).
add_library(library_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/librarypch.cpp)
# GCC refuses a precompiled header built with a definition that the including file lacks, so
# the header sees only the definitions every library has (Qt Core's); the other modules lend
# their include paths alone.
target_link_libraries(library_pch PRIVATE Qt5::Core project_options)
set_target_properties(library_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
foreach(module Gui Widgets Network Xml)
    target_include_directories(library_pch PRIVATE
        $<TARGET_PROPERTY:Qt5::${module},INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()
target_precompile_headers(library_pch PRIVATE
    <QObject> <QString> <QStringList> <QByteArray> <QList> <QVector> <QHash> <QMap> <QSet>
    <QVariant> <QDateTime> <QTimer> <QPointer> <QDir> <QFile> <QFileInfo> <QDataStream>
    <QRegularExpression> <QLoggingCategory> <QMetaObject> <QTextStream>
    <QTcpSocket> <QNetworkAccessManager> <QNetworkReply>
    <QColor> <QPainter> <QPixmap> <QImage> <QIcon> <QFont>
    <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox>
    <QSpinBox> <QMessageBox> <QTreeWidget> <QTableWidget> <QTableView> <QHeaderView>
    <QStandardItemModel> <QAbstractItemModel> <QGraphicsScene> <QGraphicsView>
    <QMainWindow> <QDockWidget> <QAction> <QMenu> <QToolBar> <QLayout> <QBoxLayout>
    <QGridLayout>)

# Gives every static library in the directory tree below dir the shared precompiled header.
function(reuse_library_pch dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        if(type STREQUAL "STATIC_LIBRARY" AND NOT own)
            target_precompile_headers(${target} REUSE_FROM library_pch)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        reuse_library_pch(${subdirectory})
    endforeach()
endfunction()
