# Puts the site together: the page, the program, every asset (the names the game uses),
# the icons of the manifest, and files.json, the list the page loads and the service
# worker keeps, with the scale each picture shown at another than its own needs its twin
# for (artgen's twin_scales.json), and the waves the page fetches in, each before a scene
# needs it (artgen's fetch_waves.json). The service worker carries a hash of all of it, so a
# new build replaces the offline copy; the page knows it too.
#   cmake -DSITE= -DPAGE= -DPROGRAM= -DASSETS= -DICONS= -DTWIN_SCALES= -DFETCH_WAVES= -DVERSION= -P web_site.cmake
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/assets ${SITE}/icons)
file(COPY ${PAGE}/index.html ${PAGE}/page.js ${PAGE}/site.js ${PAGE}/waves.js ${PAGE}/photos.js ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${PROGRAM}/tilly.js ${PROGRAM}/tilly.wasm DESTINATION ${SITE})
file(COPY ${ASSETS}/ DESTINATION ${SITE}/assets)
file(COPY_FILE ${ICONS}/192x192/apps/tilly.png ${SITE}/icons/icon-192.png)
file(COPY_FILE ${ICONS}/512x512/apps/tilly.png ${SITE}/icons/icon-512.png)
# For home screens that cut the icon to their own shape (artgen draws them beside hicolor).
file(COPY_FILE ${ICONS}/../maskable/tilly-192.png ${SITE}/icons/maskable-192.png)
file(COPY_FILE ${ICONS}/../maskable/tilly-512.png ${SITE}/icons/maskable-512.png)

file(GLOB_RECURSE assets RELATIVE ${SITE}/assets ${SITE}/assets/*)
list(SORT assets)
set(page ./ index.html page.js site.js waves.js photos.js tilly.js tilly.wasm manifest.webmanifest icons/icon-192.png icons/icon-512.png
    icons/maskable-192.png icons/maskable-512.png)
set(hashes "")
foreach(f index.html page.js site.js waves.js photos.js tilly.js tilly.wasm manifest.webmanifest)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes ${h})
endforeach()
file(SHA256 ${PAGE}/service-worker.js h)
string(APPEND hashes ${h})
# The size in pixels of a PNG (its IHDR) or a JPEG (its frame header, found by walking the
# markers), as "[W, H]"; empty for any other file.
function(picture_size file out)
  set(${out} "" PARENT_SCOPE)
  file(READ ${file} head LIMIT 24 HEX)
  if(head MATCHES "^89504e470d0a1a0a........49484452(........)(........)")
    math(EXPR w "0x${CMAKE_MATCH_1}")
    math(EXPR h "0x${CMAKE_MATCH_2}")
    set(${out} "[${w}, ${h}]" PARENT_SCOPE)
  elseif(head MATCHES "^ffd8")
    file(SIZE ${file} size)
    set(at 2)
    while(at LESS size)
      file(READ ${file} marker OFFSET ${at} LIMIT 9 HEX)
      if(NOT marker MATCHES "^ff(..)(....)..(....)(....)")
        return()
      endif()
      set(kind ${CMAKE_MATCH_1})
      math(EXPR length "0x${CMAKE_MATCH_2}")
      math(EXPR h "0x${CMAKE_MATCH_3}")
      math(EXPR w "0x${CMAKE_MATCH_4}")
      # SOF0 to SOF15 but for DHT (c4), JPG (c8) and DAC (cc)
      if(kind MATCHES "^c[0-9a-f]$" AND NOT kind MATCHES "^c[48c]$")
        set(${out} "[${w}, ${h}]" PARENT_SCOPE)
        return()
      endif()
      math(EXPR at "${at} + 2 + ${length}")
    endwhile()
  endif()
endfunction()

# Each asset is fetched at an address carrying its own hash ("assets/hand.png?h=..."), so
# no HTTP cache can hand a release a file of another, and the offline copy keeps a file
# that did not change from one release to the next.
set(asset_json "")
set(size_json "")
set(comma "")
set(size_comma "")
foreach(f ${assets})
  file(SHA256 ${SITE}/assets/${f} h)
  string(APPEND hashes ${f} ${h})
  string(SUBSTRING ${h} 0 12 short)
  string(APPEND asset_json "${comma}\n    \"${f}\": \"${short}\"")
  picture_size(${SITE}/assets/${f} size)
  if(size)
    string(APPEND size_json "${size_comma}\n    \"${f}\": ${size}")
    set(size_comma ",")
  endif()
  set(comma ",")
endforeach()
file(READ ${TWIN_SCALES} twin_scales)
string(STRIP "${twin_scales}" twin_scales)
string(REPLACE "\n" "\n  " twin_scales "${twin_scales}")
file(READ ${FETCH_WAVES} fetch_waves)
string(STRIP "${fetch_waves}" fetch_waves)
string(REPLACE "\n" "\n  " fetch_waves "${fetch_waves}")
string(SHA256 version "${VERSION}${hashes}${twin_scales}${fetch_waves}")
string(SUBSTRING ${version} 0 16 version)

# Every file the page runs says its release: page.js and the worker by the version, the
# page by a meta element, the program by a line after it. The page starts only when they
# all agree (a first visit during an upload gets files of two releases from a plain server).
foreach(f service-worker.js page.js index.html)
  file(READ ${PAGE}/${f} text)
  string(REPLACE "@TILLY_SITE_VERSION@" ${version} text "${text}")
  file(WRITE ${SITE}/${f} "${text}")
endforeach()
file(APPEND ${SITE}/tilly.js "\nvar tillyCodeRelease = '${version}';\n")

# files.json also carries the hash of each page file as this build wrote it: the worker
# keeps a release's page files only when each is the one of that release.
set(page_hashes_json "")
set(comma "")
foreach(f ${page})
  set(on_disk ${f})
  if(f STREQUAL "./")
    set(on_disk index.html)
  endif()
  file(SHA256 ${SITE}/${on_disk} h)
  string(SUBSTRING ${h} 0 16 short)
  string(APPEND page_hashes_json "${comma}\n    \"${f}\": \"${short}\"")
  set(comma ",")
endforeach()
list(TRANSFORM page PREPEND "\"")
list(TRANSFORM page APPEND "\"")
list(JOIN page ", " page_json)
file(WRITE ${SITE}/files.json "{\n  \"version\": \"${version}\",\n  \"page\": [${page_json}],\n  \"pageHashes\": {${page_hashes_json}\n  },\n  \"twinScales\": ${twin_scales},\n  \"fetch\": ${fetch_waves},\n  \"assets\": {${asset_json}\n  },\n  \"sizes\": {${size_json}\n  }\n}\n")
