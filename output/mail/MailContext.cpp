#include "output/mail/MailContext.h"

namespace tkr::mail {

namespace {

std::optional<MailContext>& gegeven()
{
    static std::optional<MailContext> c;
    return c;
}

std::function<void(MailContext&)>& aanvulling()
{
    static std::function<void(MailContext&)> a;
    return a;
}

} // namespace

MailContextOverdracht::MailContextOverdracht(MailContext c)
{
    gegeven() = std::move(c);
}

MailContextOverdracht::~MailContextOverdracht()
{
    gegeven().reset();
}

MailContext NeemMailContext()
{
    MailContext c = gegeven().value_or(MailContext {});
    gegeven().reset();
    return c;
}

void ZetMailContextAanvulling(std::function<void(MailContext&)> a)
{
    aanvulling() = std::move(a);
}

void VulMailContextAan(MailContext& c)
{
    if (aanvulling())
        aanvulling()(c);
}

} // namespace tkr::mail
