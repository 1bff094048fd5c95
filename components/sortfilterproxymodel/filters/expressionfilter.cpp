/*
 * Filters rows by a script held in an ExpressionEvaluator that this filter owns as its QObject
 * child. Every change the evaluator reports goes through invalidate, so a disabled filter stays
 * silent. The evaluator starts watching the proxy once proxyModelCompleted has stored it, and is
 * told to watch again after each new script.
 */
#include "filters/expressionfilter.h"

#include "expressionevaluator.h"
#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

ExpressionFilter::ExpressionFilter(QObject *parent)
    : Filter(parent), m_evaluator(new ExpressionEvaluator(this))
{
    connect(m_evaluator, &ExpressionEvaluator::changed, this, &ExpressionFilter::invalidate);
}

QQmlScriptString ExpressionFilter::expression() const
{
    return m_evaluator->script();
}

void ExpressionFilter::setExpression(const QQmlScriptString &expression)
{
    // A script that setScript reports as unchanged emits nothing.
    if (!m_evaluator->setScript(expression))
        return;
    if (m_proxyModel)
        m_evaluator->watch(*m_proxyModel);
    emit expressionChanged();
    invalidate();
}

void ExpressionFilter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    m_proxyModel = &proxyModel;
    m_evaluator->watch(proxyModel);
}

bool ExpressionFilter::filterRow(const QModelIndex &sourceIndex,
                                 const QQmlSortFilterProxyModel &proxyModel) const
{
    return m_evaluator->evaluateBool(sourceIndex, proxyModel, true);
}

} // namespace qqsfpm
