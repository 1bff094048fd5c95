/*
 * Declares the script-driven sorter. The script lives in a private evaluator that the sorter
 * creates as its own child, and that evaluator reports changes back to the sorter.
 */
#pragma once

#include "sorters/sorter.h"

#include <QPointer>
#include <QQmlScriptString>

namespace qqsfpm {

class ExpressionEvaluator;

// Orders rows by a script that tells whether `modelLeft` comes before
// `modelRight`.
class ExpressionSorter : public Sorter
{
    Q_OBJECT
    Q_PROPERTY(
        QQmlScriptString expression READ expression WRITE setExpression NOTIFY expressionChanged)

public:
    explicit ExpressionSorter(QObject *parent = nullptr);

    QQmlScriptString expression() const;
    void setExpression(const QQmlScriptString &expression);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

signals:
    void expressionChanged();

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    ExpressionEvaluator *m_evaluator;
    // A guarded pointer: it turns null if the proxy model is destroyed, and setExpression then
    // skips the re-watch.
    QPointer<const QQmlSortFilterProxyModel> m_proxyModel;
};

} // namespace qqsfpm
