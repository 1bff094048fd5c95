#include "desktop/attentionsound.h"

#include <QSoundEffect>
#include <QUrl>

// The sound lives in this library's resources: pull them in.
static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

std::unique_ptr<AttentionSound> AttentionSound::offerSound()
{
    return std::make_unique<OfferSound>();
}

OfferSound::OfferSound(QObject *parent) : AttentionSound(parent), m_effect(new QSoundEffect(this))
{
    initSoundResources();
    // Loaded once, so that playing starts without decoding.
    m_effect->setSource(QUrl(QStringLiteral("qrc:/sounds/offer.wav")));
}

void OfferSound::play(qreal volume)
{
    m_effect->setVolume(qBound<qreal>(0.0, volume, 1.0));
    m_effect->play();
}
