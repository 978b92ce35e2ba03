#pragma once
// What the service product needs in the program folder before its home screen opens:
// the service database (made with all its tables on the first start on a new program
// folder) and the folders Files and Servicerapport.
#include <filesystem>

namespace tkr::service {

// The service database file of the program folder.
std::filesystem::path ServiceDatabaseBestand();
// Makes the service database when the file is not there; true when it was made. A
// failure passes on as DbError, and no half-made file stays behind.
bool MaakServiceDatabaseAlsNieuw();
// Makes the folders Files and Servicerapport under the program folder when missing.
void MaakServiceMappen();

} // namespace tkr::service
