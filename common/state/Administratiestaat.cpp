/*
 * Owns the single state object; resetting assigns over it, so references stay valid.
 */
#include "common/state/Administratiestaat.h"

namespace tkr {

namespace {
Administratiestaat staat;
} // namespace

Administratiestaat& Staat()
{
    return staat;
}

void HerstelStaat()
{
    staat = Administratiestaat();
}

} // namespace tkr
