#pragma once

#include "filters/filter.h"

#include <QPointer>
#include <QQmlScriptString>

namespace qqsfpm {

class ExpressionEvaluator;

// Accepts the rows for which the script is true. A script that fails or does
// not give a boolean accepts the row, after a warning.
class ExpressionFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(
        QQmlScriptString expression READ expression WRITE setExpression NOTIFY expressionChanged)

public:
    explicit ExpressionFilter(QObject *parent = nullptr);

    QQmlScriptString expression() const;
    void setExpression(const QQmlScriptString &expression);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

signals:
    void expressionChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    ExpressionEvaluator *m_evaluator;
    QPointer<const QQmlSortFilterProxyModel> m_proxyModel;
};

} // namespace qqsfpm
