# fish completion for tarvex-detect

set -l commands engines games find channels options scan report explain add panel identify cache codes help

function __tarvex_detect_engines
    set -l program (commandline -opc)[1]
    $program engines 2>/dev/null | awk 'NR > 1 { print $3 "\t" $2 }'
end

complete -c tarvex-detect -f
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a engines -d 'List the engine modules in registry order'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a games -d 'List the games an engine supports'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a find -d 'Look a game id up in an engine'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a channels -d "List an engine's debug channels"
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a options -d 'List the extra game options an engine offers'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a scan -d 'Detect the games in directories'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a report -d 'Print a rows file for the copies no row knows'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a explain -d "Say why a directory's copy was recognised as it was, or not at all"
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a add -d 'Add the games found in directories as targets'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a panel -d "Show and change a target's engine options"
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a identify -d 'Say which games the given files belong to'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a cache -d 'Show, clear or prune the result cache'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a codes -d 'List the language, platform and GUI-option codes'
complete -c tarvex-detect -n "not __fish_seen_subcommand_from $commands" -a help -d 'Show the help of the program or of one command'

complete -c tarvex-detect -s h -l help -d 'Print the help and exit'
complete -c tarvex-detect -l version -d 'Print the version and exit'
complete -c tarvex-detect -l json -d 'Print a JSON document instead of text'
complete -c tarvex-detect -l color -l colour -x -a 'auto always never' -d 'When to colour the text output'
complete -c tarvex-detect -l config -r -F -d 'Load settings from this INI file'
complete -c tarvex-detect -l target -x -d 'Make this target the active domain'
complete -c tarvex-detect -s d -l debuglevel -x -d 'Print debug messages up to this level'
complete -c tarvex-detect -l debugflags -x -d 'Enable debug channels'
complete -c tarvex-detect -l rows -r -F -d 'Also match the rows of this rows file'
complete -c tarvex-detect -l no-user-rows -d "Do not read the user's rows directory"
complete -c tarvex-detect -l plugin -r -F -d 'The detection plugin to load'

complete -c tarvex-detect -n "__fish_seen_subcommand_from games find channels options; and test (count (commandline -opc)) -eq 2" -x -a '(__tarvex_detect_engines)'

complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -s r -l recursive -d 'Also scan every subdirectory'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l max-depth -x -d 'With --recursive, descend at most this many levels'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l exclude -x -d 'With --recursive, do not descend into directories matching this pattern'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l ndjson -d 'Print one JSON record per directory as it is done'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -s q -l quiet -d 'No progress line on standard error'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -s j -l jobs -x -d 'Worker processes'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l timeout -x -d 'Give up on a directory after this many seconds'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l shard -x -d 'Examine only shard K of N (K/N)'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l engine -x -a '(__tarvex_detect_engines)' -d 'Ask only this engine'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l archive-depth -x -d 'Enter archives to this many levels'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -l no-archives -d 'Enter no archive or disc image'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan' -F

complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -s r -l recursive -d 'Also examine every subdirectory'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l engine -x -a '(__tarvex_detect_engines)' -d 'Ask only this engine'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l save -d 'Also save the rows as a new file of the rows directory'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l game -x -d 'Write the row of the copy no row names, as this game'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l file -r -F -d 'With --game: a file that identifies the copy'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l language -x -d 'With --game: the copy\'s language code'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l platform -x -d 'With --game: the copy\'s platform code'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l extra -x -d 'With --game: the copy\'s variant text'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l archive-depth -x -d 'Enter archives to this many levels'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -l no-archives -d 'Enter no archive or disc image'
complete -c tarvex-detect -n '__fish_seen_subcommand_from report' -F

complete -c tarvex-detect -n '__fish_seen_subcommand_from explain' -l engine -x -a '(__tarvex_detect_engines)' -d 'Ask only this engine'
complete -c tarvex-detect -n '__fish_seen_subcommand_from explain' -l archive-depth -x -d 'Enter archives to this many levels'
complete -c tarvex-detect -n '__fish_seen_subcommand_from explain' -l no-archives -d 'Enter no archive or disc image'
complete -c tarvex-detect -n '__fish_seen_subcommand_from explain' -F

complete -c tarvex-detect -n '__fish_seen_subcommand_from add' -s r -l recursive -d 'Also scan every subdirectory'
complete -c tarvex-detect -n '__fish_seen_subcommand_from add' -s n -l dry-run -d 'Print what would be added; change nothing'
complete -c tarvex-detect -n '__fish_seen_subcommand_from add' -l extract-to -r -a '(__fish_complete_directories)' -d 'Copy each game found inside an archive here, and add the copy'
complete -c tarvex-detect -n '__fish_seen_subcommand_from add' -a '(__fish_complete_directories)'
complete -c tarvex-detect -n '__fish_seen_subcommand_from panel' -l set -x -d 'Set the widget of that key (KEY=VALUE)'

complete -c tarvex-detect -n '__fish_seen_subcommand_from add identify' -l archive-depth -x -d 'Enter archives to this many levels'
complete -c tarvex-detect -n '__fish_seen_subcommand_from add identify' -l no-archives -d 'Enter no archive or disc image'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan report add' -l cache -r -F -d 'Keep results in this file'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan report add' -l no-cache -d 'Neither read nor write the result cache'
complete -c tarvex-detect -n '__fish_seen_subcommand_from scan report add' -l cache-limit -x -d 'Keep the cache file under this many MiB'
complete -c tarvex-detect -n '__fish_seen_subcommand_from identify' -F
complete -c tarvex-detect -n '__fish_seen_subcommand_from cache' -l cache -r -F -d 'The result cache file'
complete -c tarvex-detect -n "__fish_seen_subcommand_from cache; and not __fish_seen_subcommand_from clear prune" -a clear -d 'Drop every kept result'
complete -c tarvex-detect -n "__fish_seen_subcommand_from cache; and not __fish_seen_subcommand_from clear prune" -a prune -d 'Drop the results of directories that no longer exist'
complete -c tarvex-detect -n "__fish_seen_subcommand_from help; and test (count (commandline -opc)) -eq 2" -x -a "$commands"
