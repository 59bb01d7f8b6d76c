;/*FB_PKG_DELIM*/
__d("PolarisProfilePostsTabContentQuery_instagramRelayOperation",[],(function(a,b,c,d,e,f){e.exports="39104886249140001"}),null);
__d("PolarisProfilePostsTabContentQuery_connection_instagramRelayOperation",[],(function(t,n,r,o,a,i){a.exports="39104886249145907"}),null);
__d("PolarisLoggedOutDesktopWWWProfilePostsTabContentQuery_connection_instagramRelayOperation",[],(function(e,t,n,r,o,a){"use strict";o.exports="38904005159232689"}),null);
