# Which folders each folder may include headers from, bottom-up. A folder may
# also use everything the folders it names may use; nothing points up or
# sideways. A source file belongs to the longest folder here that holds it, so
# admin/screens sits above admin, and output/preview above the rest of output.
# Each subsystem of bookkeeping/ has a row, its screens/ folder one of its own
# above it; a file in a sub-folder without a row fails the check.
# records, the bookkeeping record classes, sits right above data/:
# the administrations (admin/), the shell and the preview read them too.
# A new top folder must be placed here before its code builds in CI. The tests
# and benchmarks may use any folder (they make fixtures through the program's
# own code) and are not checked.
set(TKR_LAYERS
  "platform:"
  "schermnamen:"
  "common: platform"
  "data: common"
  "records: data"
  "grid: data"
  "output: common"
  "pdf: common"
  "downloader: common"
  "admin: records grid output pdf downloader schermnamen"
  "shell: admin"
  "admin/screens: shell"
  "output/preview: shell"
  "output/preview/screens: output/preview"
  "bookkeeping/ledger: admin"
  "bookkeeping/settings: bookkeeping/ledger"
  "bookkeeping/home: bookkeeping/settings shell"
  "bookkeeping/home/screens: bookkeeping/home output/preview"
  "bookkeeping/settings/screens: bookkeeping/settings output/preview"
  "bookkeeping/accounts: shell"
  "bookkeeping/accounts/screens: bookkeeping/accounts bookkeeping/ledger output/preview/screens"
  "bookkeeping/journals: bookkeeping/accounts"
  "bookkeeping/journals/screens: bookkeeping/journals bookkeeping/accounts/screens"
  "bookkeeping/relations: admin"
  "bookkeeping/relations/screens: bookkeeping/relations output/preview"
  "bookkeeping/cards: bookkeeping/relations shell"
  "bookkeeping/cards/screens: bookkeeping/cards bookkeeping/relations/screens"
  "bookkeeping/articles: bookkeeping/ledger shell"
  "bookkeeping/articles/screens: bookkeeping/articles output/preview"
  "bookkeeping/booking/editor: bookkeeping/ledger shell"
  "bookkeeping/booking/screens: bookkeeping/booking/editor bookkeeping/accounts/screens bookkeeping/relations/screens"
  "bookkeeping/invoicing: bookkeeping/ledger bookkeeping/relations shell"
  "bookkeeping/invoicing/screens: bookkeeping/invoicing bookkeeping/articles bookkeeping/relations/screens output/preview/screens"
  "bookkeeping/reports: bookkeeping/ledger shell"
  "bookkeeping/reports/screens: bookkeeping/reports output/preview/screens"
  "bookkeeping/vat: bookkeeping/ledger"
  "bookkeeping/vat/screens: bookkeeping/vat output/preview/screens"
  "bookkeeping/items: bookkeeping/ledger"
  "bookkeeping/items/screens: bookkeeping/items bookkeeping/relations/screens output/preview/screens"
  "overviews: bookkeeping/home bookkeeping/journals bookkeeping/relations bookkeeping/booking/editor bookkeeping/invoicing output/preview"
  "overviews/screens: overviews"
  "bookkeeping/bankimport: bookkeeping/home bookkeeping/journals"
  "bookkeeping/bankimport/screens: bookkeeping/bankimport"
  "bookkeeping/auditfile: bookkeeping/home"
  "bookkeeping/auditfile/screens: bookkeeping/auditfile"
  "maintenance: shell"
  "service: output/preview"
  "service/layout: admin"
  "service/records: data"
  "service/home: service/records service/layout shell"
  "service/desk: service/records schermnamen"
  "service/home/screens: service/home service/desk output/preview"
  "service/machines: service/home"
  "service/customers: service/machines"
  "service/customers/screens: service/customers service/home/screens"
  "service/agenda: service/home"
  "service/agenda/screens: service/agenda service/home/screens"
  "service/machines/screens: service/machines service/home/screens"
  "service/history: service/home"
  "service/history/screens: service/history service/home/screens"
  "service/planning: service/home"
  "service/planning/screens: service/planning service/history service/home/screens"
  "service/report: service/home output/preview"
  "output/mail/screens: output/preview"
  "service/report/screens: service/report service/home/screens"
  "service/routes: service/records grid"
  "service/routes/screens: service/routes output/preview"
  "service/overviews: service/home output/preview"
  "service/overviews/screens: service/overviews service/home/screens"
  "service/mailbook: service/records output grid"
  "service/mailbook/screens: service/mailbook output/preview"
  "service/masterdata: service/home"
  "service/masterdata/screens: service/masterdata service/home/screens"
  "service/phonebook: service/desk"
  "service/phonebook/screens: service/phonebook service/home/screens"
  "app: admin/screens bookkeeping/home/screens bookkeeping/settings/screens bookkeeping/journals/screens bookkeeping/cards/screens
       bookkeeping/articles/screens bookkeeping/booking/screens bookkeeping/invoicing/screens bookkeeping/reports/screens bookkeeping/vat/screens
       overviews overviews/screens output/preview/screens output/mail/screens maintenance service
       bookkeeping/bankimport/screens bookkeeping/auditfile/screens service/home/screens bookkeeping/items/screens
       service/customers/screens
       service/history/screens service/machines/screens service/planning/screens service/report/screens
       service/agenda/screens
       service/routes/screens
       service/overviews/screens
       service/mailbook/screens
       service/masterdata/screens
       service/phonebook/screens"
  "tools: output")
