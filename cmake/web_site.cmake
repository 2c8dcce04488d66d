# Puts the site together: the page, the program, every asset (the names the game uses),
# the two icons of the manifest, and files.json, the list the page loads and the service
# worker keeps, with the scale each picture shown at another than its own needs its twin
# for (artgen's twin_scales.json). The service worker carries a hash of all of it, so a
# new build replaces the offline copy.
#   cmake -DSITE= -DPAGE= -DPROGRAM= -DASSETS= -DICONS= -DTWIN_SCALES= -DVERSION= -P web_site.cmake
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/assets ${SITE}/icons)
file(COPY ${PAGE}/index.html ${PAGE}/page.js ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${PROGRAM}/tilly.js ${PROGRAM}/tilly.wasm DESTINATION ${SITE})
file(COPY ${ASSETS}/ DESTINATION ${SITE}/assets)
file(COPY_FILE ${ICONS}/192x192/apps/tilly.png ${SITE}/icons/icon-192.png)
file(COPY_FILE ${ICONS}/512x512/apps/tilly.png ${SITE}/icons/icon-512.png)

file(GLOB_RECURSE assets RELATIVE ${SITE}/assets ${SITE}/assets/*)
list(SORT assets)
set(page ./ index.html page.js tilly.js tilly.wasm manifest.webmanifest icons/icon-192.png icons/icon-512.png)
set(hashes "")
foreach(f index.html page.js tilly.js tilly.wasm manifest.webmanifest)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes ${h})
endforeach()
foreach(f ${assets})
  file(SHA256 ${SITE}/assets/${f} h)
  string(APPEND hashes ${f} ${h})
endforeach()
file(READ ${TWIN_SCALES} twin_scales)
string(STRIP "${twin_scales}" twin_scales)
string(REPLACE "\n" "\n  " twin_scales "${twin_scales}")
string(SHA256 version "${VERSION}${hashes}${twin_scales}")
string(SUBSTRING ${version} 0 16 version)

list(TRANSFORM assets PREPEND "\"")
list(TRANSFORM assets APPEND "\"")
list(JOIN assets ",\n    " asset_json)
list(TRANSFORM page PREPEND "\"")
list(TRANSFORM page APPEND "\"")
list(JOIN page ", " page_json)
file(WRITE ${SITE}/files.json "{\n  \"version\": \"${version}\",\n  \"page\": [${page_json}],\n  \"twinScales\": ${twin_scales},\n  \"assets\": [\n    ${asset_json}\n  ]\n}\n")
file(READ ${PAGE}/service-worker.js worker)
string(REPLACE "@TILLY_SITE_VERSION@" ${version} worker "${worker}")
file(WRITE ${SITE}/service-worker.js "${worker}")
