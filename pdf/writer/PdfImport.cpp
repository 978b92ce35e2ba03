// GIF reader and the WMF and EPS/AI importers.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

namespace tkr {

void PdfWriter::ReadGif(
    ImageRecord& record, const std::string& path, PdfBytes& data, std::int16_t frameNumber)
{
    (void)frameNumber;
    if (!readImageBytes(record, path, data))
        return;
    RecordError("DrawImage", record.Name, pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
}

void PdfWriter::ImportWmf(
    const std::string& fileName, float destX, float destY, float imgWidth, float imgHeight)
{
    (void)destX;
    (void)destY;
    (void)imgWidth;
    (void)imgHeight;
    RecordError("DrawImage", fileName, pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
}

void PdfWriter::ImportEps(
    const std::string& fileName, float destX, float destY, float imgWidth, float imgHeight)
{
    (void)destX;
    (void)destY;
    (void)imgWidth;
    (void)imgHeight;
    RecordError("DrawImage", fileName, pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
}

} // namespace tkr
