# Runs the game in its screenshot mode as the visual checks need it, with cmake -P:
#   -DGAME=<orvane_mini> -DCHECK=<capture_check> -DFIXTURE=<returning.save> -DWORK=<folder>
#   -DMODE=<mode> -DNAME=<capture name> -DSTART=new|returning|returning_town -DDEMO=<demo name or ->
# and, for MODE=same_as, -DSTART2 and -DDEMO2 of the run to compare with.
#
# Every run gets a fresh data folder under WORK (empty, or holding the fixture as the save),
# the pinned clock, zone and seed, no display variables, and 60 s. A run passes when it exits 0,
# prints exactly "SCREENSHOT <path> error=0" and capture_check accepts the PNG.
#   capture      one run; its PNG stays at WORK/<NAME>.png for people to look at
#   repeat       two runs of the same demo give the same pixels
#   same_as      the demo and the run of START2/DEMO2 give the same pixels
#   unwritable   a PNG path in a folder that does not exist: a non-zero error and status 1
#   keeps_data   the data folder holds exactly the same files, byte for byte, after the run
cmake_minimum_required(VERSION 3.25)

foreach(required GAME CHECK FIXTURE WORK MODE NAME START DEMO)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_capture.cmake needs -D${required}=...")
  endif()
endforeach()

set(ENV{ORVANE_FAKE_NOW} 1767240000)
set(ENV{ORVANE_FAKE_TZ_MINUTES} 480)
set(ENV{ORVANE_SEED} 1)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# A fresh data folder for run `key`, in `out_var`.
function(make_data_folder key start out_var)
  set(data "${WORK}/${key}.data")
  file(MAKE_DIRECTORY "${data}")
  if(start STREQUAL "returning")
    file(COPY_FILE "${FIXTURE}" "${data}/orvane_mini.save")
  elseif(start STREQUAL "returning_town")
    # The returning player whose codex also knows the town and its four beavers.
    get_filename_component(fixture_dir "${FIXTURE}" DIRECTORY)
    file(COPY_FILE "${fixture_dir}/returning_town.save" "${data}/orvane_mini.save")
  elseif(NOT start STREQUAL "new")
    message(FATAL_ERROR "unknown start '${start}' (new, returning or returning_town)")
  endif()
  set(${out_var} "${data}" PARENT_SCOPE)
endfunction()

# Runs the game once into `png`; sets RUN_STATUS and RUN_OUTPUT (standard output) in the
# caller, and RUN_ERRORS (standard error, for failure messages).
function(run_game key start demo png data)
  set(ENV{ORVANE_DATA_DIR} "${data}")
  set(args "screenshot=${png}")
  if(NOT demo STREQUAL "-")
    list(APPEND args "demo=${demo}")
  endif()
  execute_process(COMMAND "${GAME}" ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  set(RUN_STATUS "${status}" PARENT_SCOPE)
  set(RUN_OUTPUT "${output}" PARENT_SCOPE)
  set(RUN_ERRORS "${errors}" PARENT_SCOPE)
endfunction()

# One run that must succeed and write an accepted PNG.
function(capture key start demo png)
  make_data_folder(${key} ${start} data)
  run_game(${key} ${start} ${demo} "${png}" "${data}")
  if(NOT RUN_STATUS STREQUAL "0")
    message(FATAL_ERROR "${key}: the game ended with '${RUN_STATUS}'\n${RUN_OUTPUT}${RUN_ERRORS}")
  endif()
  if(NOT RUN_OUTPUT STREQUAL "SCREENSHOT ${png} error=0\n")
    message(FATAL_ERROR "${key}: standard output was\n'${RUN_OUTPUT}'\n${RUN_ERRORS}")
  endif()
  execute_process(COMMAND "${CHECK}" "${png}" RESULT_VARIABLE checked ERROR_VARIABLE why)
  if(NOT checked STREQUAL "0")
    message(FATAL_ERROR "${key}: capture_check refused the picture: ${why}")
  endif()
endfunction()

function(expect_same_pixels a b)
  execute_process(COMMAND "${CHECK}" --same "${a}" "${b}" RESULT_VARIABLE same ERROR_VARIABLE why)
  if(NOT same STREQUAL "0")
    message(FATAL_ERROR "${NAME}: the pictures differ: ${why}")
  endif()
endfunction()

# Every file under `folder` with its SHA-256, one "path hash" entry each, sorted.
function(folder_contents folder out_var)
  file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*")
  list(SORT files)
  set(entries "")
  foreach(file IN LISTS files)
    if(IS_DIRECTORY "${folder}/${file}")
      list(APPEND entries "${file}/")
    else()
      file(SHA256 "${folder}/${file}" hash)
      list(APPEND entries "${file} ${hash}")
    endif()
  endforeach()
  set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "capture")
  capture(${NAME} ${START} ${DEMO} "${WORK}/${NAME}.png")
elseif(MODE STREQUAL "repeat")
  capture(first ${START} ${DEMO} "${WORK}/${NAME}.1.png")
  capture(second ${START} ${DEMO} "${WORK}/${NAME}.2.png")
  expect_same_pixels("${WORK}/${NAME}.1.png" "${WORK}/${NAME}.2.png")
elseif(MODE STREQUAL "same_as")
  capture(demo ${START} ${DEMO} "${WORK}/${NAME}.png")
  capture(reference ${START2} ${DEMO2} "${WORK}/${NAME}.reference.png")
  expect_same_pixels("${WORK}/${NAME}.png" "${WORK}/${NAME}.reference.png")
elseif(MODE STREQUAL "unwritable")
  make_data_folder(run ${START} data)
  set(png "${WORK}/no_such_folder/${NAME}.png")
  run_game(run ${START} ${DEMO} "${png}" "${data}")
  if(NOT RUN_STATUS STREQUAL "1")
    message(FATAL_ERROR "an unwritable path ended with '${RUN_STATUS}', not 1\n${RUN_OUTPUT}${RUN_ERRORS}")
  endif()
  string(LENGTH "SCREENSHOT ${png} error=" prefix_length)
  string(SUBSTRING "${RUN_OUTPUT}" 0 ${prefix_length} prefix)
  string(SUBSTRING "${RUN_OUTPUT}" ${prefix_length} -1 code)
  if(NOT prefix STREQUAL "SCREENSHOT ${png} error=" OR NOT code MATCHES "^[0-9]+\n$" OR code STREQUAL "0\n")
    message(FATAL_ERROR "an unwritable path printed\n'${RUN_OUTPUT}'")
  endif()
elseif(MODE STREQUAL "keeps_data")
  make_data_folder(run ${START} data)
  folder_contents("${data}" before)
  run_game(run ${START} ${DEMO} "${WORK}/${NAME}.png" "${data}")
  if(NOT RUN_STATUS STREQUAL "0")
    message(FATAL_ERROR "the game ended with '${RUN_STATUS}'\n${RUN_OUTPUT}${RUN_ERRORS}")
  endif()
  folder_contents("${data}" after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "the data folder changed\nbefore: ${before}\nafter:  ${after}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
