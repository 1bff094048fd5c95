/*
 * Declares the script role: its expression property forwards to the evaluator, and it overrides
 * the completion hook to learn its proxy model.
 */
#pragma once

#include "proxyroles/singlerole.h"

#include <QPointer>
#include <QQmlScriptString>

namespace qqsfpm {

class ExpressionEvaluator;

// The result of a script, of any type.
class ExpressionRole : public SingleRole
{
    Q_OBJECT
    Q_PROPERTY(
        QQmlScriptString expression READ expression WRITE setExpression NOTIFY expressionChanged)

public:
    explicit ExpressionRole(QObject *parent = nullptr);

    QQmlScriptString expression() const;
    void setExpression(const QQmlScriptString &expression);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

signals:
    void expressionChanged();

protected:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;

private:
    ExpressionEvaluator *m_evaluator;
    // Because it is a QPointer, it reads as null once the proxy is destroyed, and setExpression
    // then skips watching.
    QPointer<const QQmlSortFilterProxyModel> m_proxyModel;
};

} // namespace qqsfpm
