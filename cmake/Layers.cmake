# Which folders each folder may include headers from, bottom-up. A folder may
# also use everything the folders it names may use; nothing points up or
# sideways. A source file belongs to the longest folder here that holds it, so
# admin/screens sits above admin, and output/preview above the rest of output.
# A new top folder must be placed here before its code builds in CI. The tests
# and benchmarks may use any folder (they make fixtures through the program's
# own code) and are not checked.
set(TKR_LAYERS
  "platform:"
  "common: platform"
  "data: common"
  "grid: data"
  "output: common"
  "pdf: common"
  "downloader: common"
  "admin: data grid output pdf downloader"
  "shell: admin"
  "admin/screens: shell"
  "output/preview: shell"
  "bookkeeping: output/preview"
  "overviews: output/preview"
  "maintenance: shell"
  "service: output/preview"
  "app: admin/screens bookkeeping overviews output/preview maintenance service"
  "tools: output")
