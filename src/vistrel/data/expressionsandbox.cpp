// Copyright (c) Vistrel developers
#include "data/expressionsandbox.h"

#include "data/logging.h"

#include <QFile>
#include <QJSEngine>
#include <QStringList>

// Outside any namespace: the resource macro declares the initialiser where it stands.
static void initDataResource()
{
    Q_INIT_RESOURCE(data);
}

namespace {
const char sandboxScript[] = ":/data/expressionsandbox.js";
} // namespace

ExpressionSandbox::ExpressionSandbox(QJSEngine &engine)
{
    initDataResource();
    QFile file{QLatin1String(sandboxScript)};
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT(opened);
    QJSValue setUp =
        engine.evaluate(QString::fromUtf8(file.readAll()), QLatin1String(sandboxScript));
    const QJSValue tools = setUp.call({engine.globalObject(), QJSValue(textLimit),
                                       QJSValue(elementLimit), QJSValue(resultLimit)});
    if (!opened || tools.isError() || !tools.isObject()) {
        // Without it no expression may run: every one then ends as an error.
        qCCritical(lcDataExpressions)
            << "the expression sandbox could not be set up:" << tools.toString() << "on line"
            << tools.property(QStringLiteral("lineNumber")).toInt();
        return;
    }
    m_freeze = tools.property(QStringLiteral("freeze"));
    m_program = tools.property(QStringLiteral("program"));
}

void ExpressionSandbox::freeze(const QJSValue &function) const
{
    QJSValue(m_freeze).call({function});
}

QJSValue ExpressionSandbox::program(const QStringList &parameters, const QString &statements) const
{
    return QJSValue(m_program).call(
        {QJSValue(parameters.join(QLatin1Char(','))), QJSValue(statements)});
}
