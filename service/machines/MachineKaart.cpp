#include "service/machines/MachineKaart.h"

#include "data/RecordFrame.h"
#include "service/home/ServicePlanning.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <string>

namespace tkr::service {

void VoerMachineKaartUit(lijsten::Bewerking modus, MachineRijen& rijen)
{
    ServiceThuisOmgeving* thuis = ServiceThuis();
    ServicePlanning* logica = thuis ? thuis->Logica() : nullptr;
    Sessie& sessie = HuidigeSessie();
    switch (modus) {
    case lijsten::Bewerking::Invoeren: {
        const int16_t nummer = MachineInvoeren(rijen);
        if (thuis)
            thuis->ZetKlantWaarde(25, std::to_string(nummer));
        if (logica)
            logica->Command1_Click(0);
        if (thuis)
            thuis->ZetHistorie({});
        break;
    }
    case lijsten::Bewerking::Wijzigen:
        MachineWijzigen(rijen);
        rijen[2] = sessie.Artikel().ArticleType;
        if (thuis) {
            auto regel = thuis->MachineRegel();
            regel[1] = sessie.Artikel().ArticleType;
            thuis->ZetMachineRegel(regel);
            for (size_t i = 0; i < rijen.size(); ++i)
                thuis->ZetMachineWaarde(static_cast<int>(i), data::Trim(rijen[i]));
        }
        break;
    case lijsten::Bewerking::Verwijderen: {
        const int16_t over = MachineVerwijderen();
        if (thuis) {
            thuis->ZetHistorie({});
            thuis->ZetKlantWaarde(25, std::to_string(over));
        }
        if (logica)
            logica->Command1_Click(1);
        else
            sessie.MachineNummer()
                = over == 0 ? 0 : std::max<int16_t>(1, static_cast<int16_t>(sessie.MachineNummer() - 1));
        if (thuis)
            thuis->ToonGarantieMelding({});
        break;
    }
    default:
        break;
    }
}

} // namespace tkr::service
