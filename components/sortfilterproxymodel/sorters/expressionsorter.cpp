/*
 * Wraps an ExpressionEvaluator as a sorter: the evaluator's changed signal and each accepted new
 * script trigger a re-sort, and compare runs the script once in each direction to build a
 * three-way result. The proxy model is watched once it reports completion, and watched again after
 * each script change.
 */
#include "sorters/expressionsorter.h"

#include "expressionevaluator.h"
#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

ExpressionSorter::ExpressionSorter(QObject *parent)
    : Sorter(parent), m_evaluator(new ExpressionEvaluator(this))
{
    connect(m_evaluator, &ExpressionEvaluator::changed, this, &ExpressionSorter::invalidate);
}

QQmlScriptString ExpressionSorter::expression() const
{
    return m_evaluator->script();
}

void ExpressionSorter::setExpression(const QQmlScriptString &expression)
{
    if (!m_evaluator->setScript(expression))
        return;
    // Before completion m_proxyModel is null, and proxyModelCompleted does the watching instead.
    if (m_proxyModel)
        m_evaluator->watch(*m_proxyModel);
    emit expressionChanged();
    invalidate();
}

void ExpressionSorter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    m_proxyModel = &proxyModel;
    m_evaluator->watch(proxyModel);
}

int ExpressionSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                              const QQmlSortFilterProxyModel &proxyModel) const
{
    // A failing evaluation counts as false. If the script answers true both ways, left wins with
    // -1; false both ways gives 0.
    if (m_evaluator->evaluateBool(sourceLeft, sourceRight, proxyModel, false))
        return -1;
    if (m_evaluator->evaluateBool(sourceRight, sourceLeft, proxyModel, false))
        return 1;
    return 0;
}

} // namespace qqsfpm
